#shader TunnelBG
// A tunnel piece: its texture slides by _MapOffset1 (the piece's breathing) and the selector's
// cross-fade _TunnelBGFadeValue sets how much of it shows.
#queue Background
#property _MainTex texture white
#property _Color color 1 1 1 1
#property _MapOffset1 float 0.15
#property _TunnelBGFadeValue float 1
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
uniform float _MapOffset1;
void main() {
    v_uv = a_uv0.xy + vec2(0.0, _MapOffset1);
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _TunnelBGFadeValue;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv) * _Color;
    fragColor = vec4(c.rgb, c.a * clamp(_TunnelBGFadeValue, 0.0, 1.0));
}
