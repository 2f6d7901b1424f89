#shader Spectra
// The spectra's body: the sprite faded in by its growth (_Fade) and lit from the bottom up
// by its fill (_Fill).
#queue Transparent
#property _MainTex texture white
#property _Color color 1 1 1 1
#property _Fade float 1
#property _Fill float 0
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
out vec4 v_color;
uniform vec4 _MainTex_ST;
void main() {
    v_uv = a_uv0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Fade;
uniform float _Fill;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    float lit = step(v_uv.y, _Fill);
    c.rgb = mix(c.rgb * 0.45, c.rgb, lit);
    c.a *= _Fade;
    fragColor = c;
}
