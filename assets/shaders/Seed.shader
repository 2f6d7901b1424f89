#shader Seed
// Seeds: a disc that fills from the centre out. The vertex alpha is the radius (0 centre,
// 1 rim); _Param0 is (fill, blink, unused, visibility), the fill already scaled by the
// anti-alias factor so the fill front and the rim stay one pixel soft at any size.
#queue Transparent
#property _Param0 vector 0 0 0 1
#property _EmptyColor color 0.22 0.3 0.27 0.85
#property _FullColor color 0.62 1 0.72 1
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out float v_radius;
void main() {
    v_radius = a_color.a;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform vec4 _Param0;
uniform vec4 _EmptyColor;
uniform vec4 _FullColor;
in float v_radius;
out vec4 fragColor;
void main() {
    float filled = clamp((1.0 - v_radius) * 9.0 - _Param0.x + 1.0, 0.0, 1.0);
    vec4 c = mix(_EmptyColor, _FullColor, filled);
    c.rgb += vec3(_Param0.y * 0.35);
    c.a *= clamp((1.0 - v_radius) * 12.0, 0.0, 1.0) * _Param0.w;
    fragColor = c;
}
