#shader TimeSliceStrip
// One strip of the time slice: its place in the picture (uv1) from the camera frame it holds
// (_Tex0), eased towards the one before it (_Tex1) by the feed's cross-fade "_CameraLerp".
#queue Background
#property _Tex0 texture black
#property _Tex1 texture black
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
void main() {
    v_uv = a_uv1.xy;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _Tex0;
uniform sampler2D _Tex1;
uniform float _CameraLerp;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec3 newer = texture(_Tex0, v_uv).rgb;
    vec3 older = texture(_Tex1, v_uv).rgb;
    fragColor = vec4(mix(older, newer, clamp(_CameraLerp, 0.0, 1.0) * 0.5 + 0.5), 1.0);
}
