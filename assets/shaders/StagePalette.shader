#shader StagePalette
// Stage objects: the colour comes from the global palette, the sprite gives the shape (alpha).
// Row _MapIndex + 1 of "_ColorPalette" is the object's gradation map; _ColorParam0.x is the
// column at the sprite's bottom and _ColorParam0.z the columns added up to its top.
#queue Transparent
#property _MainTex texture white
#property _MapIndex int 0
#property _ColorParam0 vector 0 0 0 0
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
uniform sampler2D _ColorPalette;
uniform int _MapIndex;
uniform vec4 _ColorParam0;
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    float column = clamp(floor(_ColorParam0.x + _ColorParam0.z * clamp(v_uv.y, 0.0, 1.0) + 0.5), 0.0, 15.0);
    float row = float(clamp(_MapIndex, 0, 7) + 1);
    vec4 paletteColor = texture(_ColorPalette, vec2((column + 0.5) / 16.0, (row + 0.5) / 9.0));
    float shape = texture(_MainTex, v_uv).a * v_color.a;
    fragColor = vec4(paletteColor.rgb, paletteColor.a * shape);
}
