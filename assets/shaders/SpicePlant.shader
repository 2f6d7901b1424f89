#shader SpicePlant
// The stem carrying the spice panel. The mesh is a strip: x is the offset across it, y (and
// uv0.y) the fraction of its length. _WeedBones holds the root (point, direction) and the tip
// (point, direction) in the element's local units; the stem follows the curve between them.
#queue Overlay
#property _RootColor color 0.20 0.46 0.26 1
#property _TipColor color 0.58 0.86 0.44 1
#property _Width float 4
#property _EdgeShade float 0.4
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
uniform vec4 _WeedBones[2];
uniform float _Width;
out vec2 v_uv;
void main() {
    float t = clamp(a_position.y, 0.0, 1.0);
    vec2 p0 = _WeedBones[0].xy;
    vec2 p1 = _WeedBones[1].xy;
    float len = max(length(p1 - p0), 1e-4);
    vec2 d0 = _WeedBones[0].zw * len;
    vec2 d1 = _WeedBones[1].zw * len;
    // Cubic Hermite between the two bones, and its tangent.
    float t2 = t * t, t3 = t2 * t;
    vec2 p = (2.0 * t3 - 3.0 * t2 + 1.0) * p0 + (t3 - 2.0 * t2 + t) * d0 + (-2.0 * t3 + 3.0 * t2) * p1 +
             (t3 - t2) * d1;
    vec2 d = (6.0 * t2 - 6.0 * t) * p0 + (3.0 * t2 - 4.0 * t + 1.0) * d0 + (-6.0 * t2 + 6.0 * t) * p1 +
             (3.0 * t2 - 2.0 * t) * d1;
    float dl = length(d);
    d = dl > 1e-6 ? d / dl : vec2(0.0, 1.0);
    // Thinner towards the tip.
    float w = a_position.x * _Width * mix(1.0, 0.6, t);
    p += vec2(d.y, -d.x) * w;
    v_uv = a_uv0.xy;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(p, 0.0, 1.0));
}
#fragment
uniform vec4 _RootColor;
uniform vec4 _TipColor;
uniform float _EdgeShade;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 c = mix(_RootColor, _TipColor, clamp(v_uv.y, 0.0, 1.0));
    c.rgb *= 1.0 - _EdgeShade * v_uv.x * v_uv.x;
    fragColor = c;
}
