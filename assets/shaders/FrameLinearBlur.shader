#shader FrameLinearBlur
// The pause blur: pass 0 blurs across, pass 1 down, each over nine taps spaced by _BlurScale texels.
#queue Overlay
#property _BlurScale float 1
#zwrite off
#ztest always
#cull off
#common
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurScale;
#pass Across
#vertex
out vec2 v_uv;
void main() {
    v_uv = a_uv0.xy;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 step = vec2(_MainTex_TexelSize.x * _BlurScale, 0.0);
    vec4 c = texture(_MainTex, v_uv) * 0.2270270;
    c += (texture(_MainTex, v_uv + step * 1.3846154) + texture(_MainTex, v_uv - step * 1.3846154)) * 0.3162162;
    c += (texture(_MainTex, v_uv + step * 3.2307692) + texture(_MainTex, v_uv - step * 3.2307692)) * 0.0702703;
    fragColor = c;
}
#pass Down
#vertex
out vec2 v_uv;
void main() {
    v_uv = a_uv0.xy;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 step = vec2(0.0, _MainTex_TexelSize.y * _BlurScale);
    vec4 c = texture(_MainTex, v_uv) * 0.2270270;
    c += (texture(_MainTex, v_uv + step * 1.3846154) + texture(_MainTex, v_uv - step * 1.3846154)) * 0.3162162;
    c += (texture(_MainTex, v_uv + step * 3.2307692) + texture(_MainTex, v_uv - step * 3.2307692)) * 0.0702703;
    fragColor = c;
}
