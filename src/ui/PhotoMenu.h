#pragma once
// The photo-share menu, hosted by the HUD from its photo button: at its first activation it
// captures the game view, flashes the screen white and shows the picture. Cancel closes it at
// once; share keeps the picture (PictureShare: the data folder's "TamselImageShare.png" with
// the tuning asset's subject and text as its title and description, and a copy in the
// pictures folder), shows where it went for two seconds of real time, closes, and in a timed
// stage opens the pause menu in its place.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "ui/OverlayMenu.h"

namespace engine {
class Button;
class Image;
class TextBase;
class Texture2D;
}  // namespace engine

namespace Tamsel {

class PhotoMenu : public OverlayMenu {
public:
    static constexpr const char* ShareFileName = "TamselImageShare.png";
    static constexpr float StatusSeconds = 2.0f;

    engine::Ref<engine::Image> photoContainer;
    std::vector<engine::Ref<engine::Button>> disableButtons;
    std::shared_ptr<engine::Texture2D> shareTex;
    // Where the shared picture went, or why it could not be kept.
    engine::Ref<engine::TextBase> statusText;

    void OnPhotoUpload();
    void OnPhotoCancel() { Close(); }
    void Close() override;
    void SetPhoto(std::shared_ptr<engine::Texture2D> texture);
    void SetButtonsActive(bool set);
    void OnSNSShareCompleted(const std::string& a_snsName);

    bool sharing() const { return sharing_; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine ShareRoutine();
    void ShowStatus(const std::string& text);

    bool captured_ = false;
    bool sharing_ = false;
};

}  // namespace Tamsel
