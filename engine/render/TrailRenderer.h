#pragma once
// Leaves a ribbon behind its object: every frame the object's position is stored as a new
// point once it has moved `minVertexDistance` from the last one, and each point lives `time`
// seconds of scaled time. A point's width and colour follow its age, from the start values
// (just laid) to the end values (about to go), so the ribbon thins and fades on its own
// after the object stops. The ribbon lies in the XY plane, its sides square to its path.
// Vertices are world positions; trails that share a material are batched like sprites.
//
// Vertex data: uv0.x runs along the ribbon (0 at the head; to 1 at the tail with Stretch, in
// world units with Tile), uv0.y is 0 on the left side and 1 on the right, uv0.z the fraction
// of the ribbon's length from the head and uv0.w the point's age over `time`.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class TrailTextureMode { Stretch = 0, Tile = 1 };

class TrailRenderer : public Renderer {
public:
    // Laid points kept at most (content with a long time and no minimum distance would grow
    // without end); past it the oldest go.
    static constexpr int kMaxPoints = 1000;

    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    // Scales both widths.
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    const Color& startColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    const Color& endColor() const { return endColor_; }
    void SetEndColor(const Color& c) { endColor_ = c; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    // While off no point is added and the head does not follow the object; laid points
    // still age and go.
    bool emitting() const { return emitting_; }
    void SetEmitting(bool e) { emitting_ = e; }
    TrailTextureMode textureMode() const { return textureMode_; }
    void SetTextureMode(TrailTextureMode m) { textureMode_ = m; }

    // Laid points, oldest first (the moving head is not among them).
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;
    // Forgets every laid point (after a teleport, so no ribbon spans the jump).
    void Clear() { points_.clear(); }

    // The ribbon's vertices as drawn now, head first: two per point (left, right).
    struct Vertex {
        Vector3 position;
        Vector4 uv;
        Color color;
    };
    void BuildVertices(std::vector<Vertex>& out) const;

    void LateUpdate() override;
    Bounds bounds() const override;
    bool hasContent() const override;
    void CollectDraws(DrawList& list, int hierarchyOrder) override;

    static void Describe(TypeBuilder<TrailRenderer>& type);

private:
    struct Point {
        Vector3 position;
        double birth;
    };
    // The points drawn now, head first: the head (while emitting and away from the last
    // laid point), then the laid points newest first. Expired points are left out.
    void DrawnPoints(std::vector<Point>& out) const;
    void DropExpired(double now);

    float time_ = 5.0f;
    float startWidth_ = 1.0f;
    float endWidth_ = 0.0f;
    float widthMultiplier_ = 1.0f;
    Color startColor_ = Color::white();
    Color endColor_ = Color(1.0f, 1.0f, 1.0f, 0.0f);
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    TrailTextureMode textureMode_ = TrailTextureMode::Stretch;

    std::vector<Point> points_;  // oldest first
    // Scratch space of the draw, kept to avoid allocating each frame.
    mutable std::vector<Point> drawn_;
    std::vector<Vertex> vertices_;
    std::vector<Vector3> positions_;
    std::vector<Vector4> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
