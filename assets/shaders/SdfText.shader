#shader SdfText
// Signed-distance-field glyphs: the atlas alpha is the distance (0.5 on the outline, higher
// inside). Edges are smoothed over one screen pixel; an outline and a drop shadow are options.
#queue Transparent
#keywords OUTLINE_ON UNDERLAY_ON
#property _MainTex texture white
#property _Color color 1 1 1 1
#property _Softness float 0
#property _OutlineColor color 0 0 0 1
#property _OutlineWidth float 0.1
#property _UnderlayColor color 0 0 0 0.5
#property _UnderlayOffset vector 2 -2 0 0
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
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Softness;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
uniform vec4 _UnderlayColor;
uniform vec4 _UnderlayOffset;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;

// a over b, straight (not premultiplied) alpha.
vec4 over(vec4 a, vec4 b) {
    float alpha = a.a + b.a * (1.0 - a.a);
    if (alpha <= 0.0) return vec4(0.0);
    return vec4((a.rgb * a.a + b.rgb * b.a * (1.0 - a.a)) / alpha, alpha);
}

void main() {
    float d = texture(_MainTex, v_uv).a;
    float w = max(fwidth(d) * 0.75, 0.0001) + _Softness;
    vec4 face = v_color * _Color;
    vec4 c = vec4(face.rgb, face.a * smoothstep(0.5 - w, 0.5 + w, d));
#ifdef OUTLINE_ON
    float edge = 0.5 - _OutlineWidth;
    vec4 outline = vec4(_OutlineColor.rgb, _OutlineColor.a * face.a * smoothstep(edge - w, edge + w, d));
    c = over(c, outline);
#endif
#ifdef UNDERLAY_ON
    // The offset is in atlas texels.
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    float s = texture(_MainTex, v_uv - _UnderlayOffset.xy * texel).a;
    vec4 shadow = vec4(_UnderlayColor.rgb, _UnderlayColor.a * face.a * smoothstep(0.5 - w, 0.5 + w, s));
    c = over(c, shadow);
#endif
    fragColor = c;
}
