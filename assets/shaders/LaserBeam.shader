#shader LaserBeam
// The laser enemy's beams: a unit quad stretched along the beam. uv0.x runs across it: a hot
// core in _Color that softens to nothing at both edges, drawn additively over the garden.
#queue Transparent
#property _Color color 1 0.16 0.36 1
#property _CoreColor color 1 0.85 0.9 1
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out float v_across;
void main() {
    v_across = a_uv0.x * 2.0 - 1.0;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform vec4 _Color;
uniform vec4 _CoreColor;
in float v_across;
out vec4 fragColor;
void main() {
    float d = abs(v_across);
    float alpha = 1.0 - smoothstep(0.55, 1.0, d);
    vec3 c = mix(_CoreColor.rgb, _Color.rgb, smoothstep(0.0, 0.3, d));
    fragColor = vec4(c, alpha * _Color.a);
}
