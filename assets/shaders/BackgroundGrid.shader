#shader BackgroundGrid
// The deformable grid: each vertex's red and green carry an offset around 0.5 (blue marks the
// vertices that may move), which shifts where the picture is read; _BlendWeight mixes back
// towards the untouched artwork in _BaseTex.
#queue Geometry
#property _MainTex texture black
#property _BaseTex texture black
#property _BlendWeight float 0
#property _WarpScale float 0.25
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
out vec2 v_offset;
uniform float _WarpScale;
void main() {
    v_uv = a_uv0.xy;
    v_offset = (a_color.rg - 0.5) * a_color.b * _WarpScale;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
uniform sampler2D _BaseTex;
uniform float _BlendWeight;
in vec2 v_uv;
in vec2 v_offset;
out vec4 fragColor;
void main() {
    vec3 moved = texture(_MainTex, v_uv - v_offset).rgb;
    vec3 base = texture(_BaseTex, v_uv).rgb;
    fragColor = vec4(mix(moved, base, clamp(_BlendWeight, 0.0, 1.0)), 1.0);
}
