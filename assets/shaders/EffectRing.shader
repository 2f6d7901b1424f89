#shader EffectRing
// The charge ring: the ring texture in the vertex colour, with a bright band running round it
// (_SweepSpeed turns per second on the shared time) so it reads as charging even while small.
#queue Transparent
#property _MainTex texture white
#property _Color color 1 1 1 1
#property _SweepSpeed float 1.5
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec2 v_uv;
out vec4 v_color;
uniform vec4 _MainTex_ST;
void main() {
    v_uv = a_uv0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _SweepSpeed;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
    vec2 d = v_uv - vec2(0.5);
    float turn = atan(d.y, d.x) / 6.2831853 + 0.5;
    float band = fract(turn - _Time.y * _SweepSpeed);
    c.rgb = mix(c.rgb, vec3(1.0), smoothstep(0.75, 1.0, band) * 0.6);
    fragColor = c;
}
