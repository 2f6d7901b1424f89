#shader ParticleGlow
// Effect particles: the texture times the vertex colour and _Color, alpha blended, with the
// densest part of the texture pushed towards white by _Core, so a particle reads as a hot
// centre in a coloured halo on dark and light backgrounds alike.
#queue Transparent
#property _MainTex texture white
#property _Color color 1 1 1 1
#property _Core float 0.45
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
uniform float _Core;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 t = texture(_MainTex, v_uv);
    vec4 c = t * v_color * _Color;
    float core = t.a * t.a * t.a;
    c.rgb = mix(c.rgb, vec3(1.0), clamp(_Core, 0.0, 1.0) * core);
    fragColor = c;
}
