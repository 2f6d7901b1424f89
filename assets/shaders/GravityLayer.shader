#shader GravityLayer
// A drifting particle layer of the gravity backdrop: the tiled speck texture in _Color, faded
// as a whole by the global _GravityBackgroundAlpha while the backdrop turns.
#queue Background
#property _MainTex texture white
#property _Color color 1 1 1 1
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
uniform vec4 _MainTex_ST;
void main() {
    v_uv = a_uv0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _GravityBackgroundAlpha;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color;
    fragColor = vec4(c.rgb, c.a * clamp(_GravityBackgroundAlpha, 0.0, 1.0));
}
