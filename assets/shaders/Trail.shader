#shader Trail
// Trail renderer ribbons: the vertex colour (the point's age along the trail's colours) times
// _Color, soft towards both edges, with faint bands along the ribbon. _DistanceTraveledMod
// (the distance its owner travelled) shifts the bands, so with the Tile mode they stay put in
// the world while the head moves on.
#queue Transparent
#property _Color color 1 1 1 1
#property _DistanceTraveledMod float 0
#property _BandScale float 0.5
#property _BandStrength float 0.3
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec4 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv0;
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform vec4 _Color;
uniform float _DistanceTraveledMod;
uniform float _BandScale;
uniform float _BandStrength;
in vec4 v_uv;
in vec4 v_color;
out vec4 fragColor;
void main() {
    float across = 1.0 - abs(v_uv.y * 2.0 - 1.0);
    float soft = smoothstep(0.0, 0.7, across);
    float band = 1.0 - clamp(_BandStrength, 0.0, 1.0) * 0.5 *
                           (1.0 + sin((_DistanceTraveledMod - v_uv.x) * _BandScale * 6.2831853));
    vec4 c = v_color * _Color;
    fragColor = vec4(c.rgb, c.a * soft * band);
}
