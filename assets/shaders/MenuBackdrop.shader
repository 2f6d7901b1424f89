#shader MenuBackdrop
// The menu background's backdrop: the global background colour with a faint vertical wash,
// brightened for a moment by a touch (_TouchParam).
#queue Background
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
uniform vec4 _MenuFadeColorBackground;
uniform float _TouchParam;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec3 bg = _MenuFadeColorBackground.rgb;
    vec3 c = bg * (0.92 + 0.08 * v_uv.y);
    c = mix(c, vec3(1.0), 0.12 * clamp(_TouchParam, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
