#shader FeedbackRGB
// The RGB feedback quad: the previous picture, darkened on the fade pulse's frames by the
// global _RGBBGSubstract.
#queue Geometry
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
uniform float _RGBBGSubstract;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec3 c = texture(_MainTex, v_uv).rgb - vec3(_RGBBGSubstract);
    fragColor = vec4(max(c, vec3(0.0)), 1.0);
}
