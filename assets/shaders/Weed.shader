#shader Weed
// Weed blades. The mesh holds no positions: each vertex names its control point (colour red),
// how far it lies towards the next one (position z), its offset across the blade (position x)
// and, on the tip cap, along it (position y). _WeedBones holds per control point the point and
// the unit direction of the segment starting there, in the weed's local space; _WeedWeight
// hides control points that have not grown yet (1 hidden, 0 shown), narrowing the blade to
// its centre line. uv0.y is the fraction of the blade's length, shading root to tip.
#queue Transparent
#property _RootColor color 0.16 0.42 0.22 1
#property _TipColor color 0.62 0.88 0.42 1
#property _EdgeShade float 0.35
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
uniform vec4 _WeedBones[100];
uniform float _WeedWeight[100];
out vec2 v_blade;
out float v_shown;
void main() {
    int i = clamp(int(a_color.r + 0.5), 0, 99);
    int j = min(i + 1, 99);
    float z = a_position.z;
    vec4 b0 = _WeedBones[i];
    vec4 b1 = _WeedBones[j];
    vec2 p = mix(b0.xy, b1.xy, z);
    vec2 d = mix(b0.zw, b1.zw, z);
    float len = length(d);
    d = len > 1e-6 ? d / len : b0.zw;
    float shown = 1.0 - clamp(mix(_WeedWeight[i], _WeedWeight[j], z), 0.0, 1.0);
    vec2 across = vec2(d.y, -d.x);
    vec2 pos = p + across * (a_position.x * shown) + d * (a_position.y * shown);
    v_blade = vec2(a_uv0.x, a_uv0.y);
    v_shown = shown;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(pos, 0.0, 1.0));
}
#fragment
uniform vec4 _RootColor;
uniform vec4 _TipColor;
uniform float _EdgeShade;
in vec2 v_blade;
in float v_shown;
out vec4 fragColor;
void main() {
    vec4 c = mix(_RootColor, _TipColor, clamp(v_blade.y, 0.0, 1.0));
    // Darker towards the edges, so a blade reads as rounded.
    c.rgb *= 1.0 - _EdgeShade * v_blade.x * v_blade.x;
    c.a *= clamp(v_shown * 4.0, 0.0, 1.0);
    fragColor = c;
}
