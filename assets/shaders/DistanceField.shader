#shader DistanceField
// Rocks, ink and other distance-field shapes drawn from the stage atlas. The vertex colour's
// red and green are the atlas coordinates, blue the edge scale (object scale x shape depth x
// _AntiAliasScale / 200). The atlas holds the distance in red: 0.5 on the outline, rising
// inwards. _Param0.x is 1 - growth: the shape fills in from its deepest part outwards.
// The colour is the palette texel of row _MapIndex + 1, column _ColorParam0.x at the outline
// plus _ColorParam0.z columns a full spread inside; the rim is drawn darker.
#queue Transparent
#property _MainTex texture black
#property _Param0 vector 0 0 0 0
#property _MapIndex int 0
#property _ColorParam0 vector 4 0 6 0
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec3 v_atlas;
void main() {
    v_atlas = a_color.rgb;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform sampler2D _MainTex;
uniform sampler2D _ColorPalette;
uniform float _AntiAliasScale;
uniform int _MapIndex;
uniform vec4 _ColorParam0;
uniform vec4 _Param0;
in vec3 v_atlas;
out vec4 fragColor;
void main() {
    float d = texture(_MainTex, v_atlas.rg).r;
    // Screen pixels per distance unit at this object's size.
    float sharpness = max(v_atlas.b * 200.0 / max(_AntiAliasScale, 1.0), 1.0);
    float threshold = 0.5 + 0.51 * clamp(_Param0.x, 0.0, 1.0);
    float alpha = clamp((d - threshold) * sharpness + 0.5, 0.0, 1.0);
    float inner = clamp((d - 0.5) * 2.0, 0.0, 1.0);
    float column = clamp(floor(_ColorParam0.x + _ColorParam0.z * inner + 0.5), 0.0, 15.0);
    float row = float(clamp(_MapIndex, 0, 7) + 1);
    vec4 c = texture(_ColorPalette, vec2((column + 0.5) / 16.0, (row + 0.5) / 9.0));
    // A rim about two pixels wide, darker.
    float rim = clamp((d - threshold) * sharpness * 0.5 - 0.5, 0.0, 1.0);
    c.rgb *= mix(0.55, 1.0, rim);
    fragColor = vec4(c.rgb, c.a * alpha);
}
