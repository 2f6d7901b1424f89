#shader PaintBrush
// The painted backgrounds' brush: a soft round spot of _Color added to the picture.
#queue Transparent
#property _Color color 1 1 1 1
#blend One One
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
uniform vec4 _Color;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    float d = length(v_uv - 0.5) * 2.0;
    float a = 1.0 - smoothstep(0.4, 1.0, d);
    fragColor = vec4(_Color.rgb * a * _Color.a, 1.0);
}
