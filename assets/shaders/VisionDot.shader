#shader VisionDot
// The vision disk's dots: round soft quads in their vertex colour (the camera picture's colour
// under the dot) with a light core, so a dot reads on a dark and on a bright stage alike.
#queue Transparent
#property _Color color 1 1 1 1
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv0.xy;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform vec4 _Color;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    float r = length(v_uv * 2.0 - 1.0);
    float disc = 1.0 - smoothstep(0.7, 1.0, r);
    float core = 1.0 - smoothstep(0.0, 0.45, r);
    vec4 c = v_color * _Color;
    c.rgb = mix(c.rgb, vec3(1.0), 0.35 * core);
    fragColor = vec4(c.rgb, c.a * disc);
}
