#shader Pollen
// Pollen grains: the mesh's colour carries the touch parameter in red, the atlas cell's
// coordinates in green and blue and the fade in alpha. Each grain is a soft dot, drifting
// grains warm, touched ones pale.
#queue Transparent
#property _DriftColor color 1 0.78 0.22 1
#property _TouchedColor color 1 1 0.86 1
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform vec4 _DriftColor;
uniform vec4 _TouchedColor;
in vec4 v_color;
out vec4 fragColor;
void main() {
    // Position inside the grain's atlas cell, -1..1 across.
    vec2 cell = fract(v_color.gb * 2.0 - 0.0001) * 2.0 - 1.0;
    float dot_ = 1.0 - smoothstep(0.55, 1.0, length(cell));
    vec3 rgb = mix(_DriftColor.rgb, _TouchedColor.rgb, clamp(v_color.r, 0.0, 1.0));
    fragColor = vec4(rgb, dot_ * v_color.a);
}
