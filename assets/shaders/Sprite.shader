#shader Sprite
// Sprites: the texture times the vertex colour (the renderer's tint) and _Color, alpha blended.
#queue Transparent
#keywords GRAYSCALE_ON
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
uniform vec4 _MainTex_ST;
void main() {
    v_uv = a_uv0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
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
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
#ifdef GRAYSCALE_ON
    c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
#endif
    fragColor = c;
}
