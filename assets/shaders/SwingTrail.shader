#shader SwingTrail
// The swing wedge: a fan from the anchor over the player's recent positions. The vertex colour
// (transparent at the anchor, each position's remaining life at the rim) times _Color. In radar
// mode _Param0 (0..1, stronger the nearer the spectra) and _Param1 (direction to the spectra in
// xy, the anchor in zw) brighten the part of the wedge that points at the spectra in _RadarColor.
#queue Transparent
#property _Color color 1 1 1 0.5
#property _RadarColor color 1 0.85 0.3 1
#property _Param0 float 0
#property _Param1 vector 0 1 0 0
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec4 v_color;
out vec2 v_world;
void main() {
    v_color = a_color;
    vec4 w = _ObjectToWorld * vec4(a_position, 1.0);
    v_world = w.xy;
    gl_Position = _MatrixVP * w;
}
#fragment
uniform vec4 _Color;
uniform vec4 _RadarColor;
uniform float _Param0;
uniform vec4 _Param1;
in vec4 v_color;
in vec2 v_world;
out vec4 fragColor;
void main() {
    vec4 c = v_color * _Color;
    vec2 d = v_world - _Param1.zw;
    float len = length(d);
    float facing = len > 0.0001 ? dot(d / len, _Param1.xy) : 0.0;
    float hint = clamp(_Param0, 0.0, 1.0) * smoothstep(0.8, 1.0, facing);
    c.rgb = mix(c.rgb, _RadarColor.rgb, hint);
    c.a = c.a * (1.0 + hint);
    fragColor = c;
}
