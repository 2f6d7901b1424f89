#shader Text
// Plain glyphs: the atlas alpha is the glyph's coverage, tinted by the vertex colour.
#queue Transparent
#property _MainTex texture white
#property _Color color 1 1 1 1
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv0.xy;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 c = v_color * _Color;
    fragColor = vec4(c.rgb, c.a * texture(_MainTex, v_uv).a);
}
