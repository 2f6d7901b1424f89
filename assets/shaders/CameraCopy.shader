#shader CameraCopy
// A rectangle of the feed's square (x, y, width, height in _TextureSize, the square spanning
// 0..1) stretched over the target; outside the square is black.
#queue Overlay
#property _TextureSize vector 0 0 1 1
#zwrite off
#ztest always
#cull off
#common
uniform sampler2D _MainTex;
uniform vec4 _TextureSize;
#pass Copy
#vertex
out vec2 v_uv;
void main() {
    v_uv = a_uv0.xy;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
in vec2 v_uv;
out vec4 fragColor;
void main() {
    vec2 uv = _TextureSize.xy + v_uv * _TextureSize.zw;
    bool inside = all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)));
    fragColor = inside ? vec4(texture(_MainTex, uv).rgb, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
