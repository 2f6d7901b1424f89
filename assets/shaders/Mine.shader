#shader Mine
// Mines: the texture's red channel is the body's grey, green the core light, blue the ring of
// studs. _ColorParam0.x lights the core and .z the studs; the mine swaps the two to blink.
#queue Transparent
#property _MainTex texture white
#property _Color color 1 1 1 1
#property _ColorParam0 vector 1 0 0.15 0
#property _LightColor color 1 0.25 0.2 1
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
uniform vec4 _ColorParam0;
uniform vec4 _LightColor;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    vec4 t = texture(_MainTex, v_uv);
    vec3 body = vec3(t.r) * v_color.rgb * _Color.rgb;
    float light = t.g * _ColorParam0.x + t.b * _ColorParam0.z;
    fragColor = vec4(mix(body, _LightColor.rgb, clamp(light, 0.0, 1.0)), t.a * v_color.a * _Color.a);
}
