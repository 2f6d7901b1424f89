#shader BackgroundView
// A background's picture shown as it is, behind the play.
#queue Background
#property _MainTex texture black
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
void main() {
    v_uv = a_uv0.xy;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(_MainTex, v_uv).rgb, 1.0);
}
