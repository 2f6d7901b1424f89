#shader ScreenQuad
// The level select's screen quads: a background camera's picture, faded over black by _Fade
// (a garden whose attempts are used up fades out this way).
#queue Background
#property _MainTex texture white
#property _Fade float 0
#blend One Zero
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
uniform float _Fade;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec3 c = texture(_MainTex, v_uv).rgb;
    fragColor = vec4(c * (1.0 - clamp(_Fade, 0.0, 1.0)), 1.0);
}
