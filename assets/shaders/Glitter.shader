#shader Glitter
// Glitter over a backdrop: the tiled specks twinkle on the shared time, each at its own beat
// (from where it sits in the tile), and all flare for a moment after a touch (_TouchParam).
#queue Background
#property _MainTex texture white
#property _Color color 1 1 1 1
#property _TwinkleSpeed float 2.5
#blend SrcAlpha One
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
uniform float _TwinkleSpeed;
uniform float _TouchParam;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color;
    vec2 cell = floor(v_uv * 8.0);
    float beat = fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    float twinkle = 0.35 + 0.65 * (0.5 + 0.5 * sin(_Time.y * _TwinkleSpeed + beat * 6.2831853));
    float flare = clamp(_TouchParam, 0.0, 1.0);
    fragColor = vec4(c.rgb, c.a * clamp(twinkle + flare, 0.0, 1.0));
}
