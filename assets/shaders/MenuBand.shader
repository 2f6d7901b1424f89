#shader MenuBand
// The menu background's band: the global foreground colour, a little lighter towards its top
// edge, with the colour channels pulled apart there by _Param0.z so the edge shimmers.
// _Param0.y is the band's share of the view; _MenuFadeHeight and the colours are globals.
#queue Background
#property _Param0 vector 1 0.5 0.02 0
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
uniform vec4 _Param0;
uniform vec4 _MenuFadeColorForeground;
uniform vec4 _MenuFadeColorBackground;
in vec2 v_uv;
out vec4 fragColor;
void main() {
    float y = v_uv.y;
    float o = _Param0.z / max(_Param0.y, 0.001);
    vec3 fg = _MenuFadeColorForeground.rgb;
    vec3 lit = fg + (vec3(1.0) - fg) * 0.25;
    float r = smoothstep(1.0 - 6.0 * o, 1.0, y + o);
    float g = smoothstep(1.0 - 6.0 * o, 1.0, y);
    float b = smoothstep(1.0 - 6.0 * o, 1.0, y - o);
    vec3 c = mix(fg, lit, vec3(r, g, b));
    // A soft line of the background colour just under the edge.
    c = mix(c, _MenuFadeColorBackground.rgb, 0.2 * smoothstep(0.9, 0.97, y) * (1.0 - smoothstep(0.97, 1.0, y)));
    fragColor = vec4(c, 1.0);
}
