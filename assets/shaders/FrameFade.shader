#shader FrameFade
// Cross-fades the frame (_MainTex) into _SecondTex by _Fade: the pause blur's fade-in.
#queue Overlay
#property _Fade float 0
#property _SecondTex texture black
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
uniform sampler2D _SecondTex;
uniform float _Fade;
in vec2 v_uv;
out vec4 fragColor;
void main() { fragColor = mix(texture(_MainTex, v_uv), texture(_SecondTex, v_uv), _Fade); }
