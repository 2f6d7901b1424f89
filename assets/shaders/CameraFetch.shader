#shader CameraFetch
// The camera's picture into the feed's square: the centre square of the frame (its size in
// _TextureSize.xy), turned upright by the angle keyword (the device's reported rotation is
// undone) and mirrored vertically with _CAMERA_FLIP_1.
#queue Overlay
#keywords _CAMERA_ANGLE_0 _CAMERA_ANGLE_90 _CAMERA_ANGLE_180 _CAMERA_ANGLE_270 _CAMERA_FLIP_0 _CAMERA_FLIP_1
#property _TextureSize vector 1 1 0 0
#zwrite off
#ztest always
#cull off
#common
uniform sampler2D _MainTex;
uniform vec4 _TextureSize;
#pass Fetch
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
    vec2 c = v_uv - 0.5;
#ifdef _CAMERA_FLIP_1
    c.y = -c.y;
#endif
#if defined(_CAMERA_ANGLE_90)
    c = vec2(-c.y, c.x);
#elif defined(_CAMERA_ANGLE_180)
    c = -c;
#elif defined(_CAMERA_ANGLE_270)
    c = vec2(c.y, -c.x);
#endif
    vec2 size = max(_TextureSize.xy, vec2(1.0));
    float side = min(size.x, size.y);
    vec2 uv = c * (vec2(side) / size) + 0.5;
    fragColor = vec4(texture(_MainTex, uv).rgb, 1.0);
}
