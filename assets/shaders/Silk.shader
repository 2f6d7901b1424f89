#shader Silk
// The silk rope. The shared mesh holds no positions: each vertex carries its side (-1 or +1)
// in position x and its rope point (0..19) in position y. _SilkBones holds per point the world
// position and the unit direction of the thread there; the vertex is pushed across that
// direction by half the width. The tint (_Color) is white with the rope's alpha; uv0.x runs
// across the thread: a pale core between two dark edges, so the thread reads on a pale sky as
// on a dark rock.
#queue Transparent
#property _Color color 1 1 1 0.5
#property _SilkColor color 0.86 0.93 1 1
#property _EdgeColor color 0.24 0.2 0.3 0.9
#property _Width float 0.3
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
uniform vec4 _SilkBones[20];
uniform float _Width;
out float v_across;
void main() {
    int i = clamp(int(a_position.y + 0.5), 0, 19);
    vec4 bone = _SilkBones[i];
    vec2 across = vec2(-bone.w, bone.z);
    vec2 pos = bone.xy + across * (a_position.x * _Width * 0.5);
    v_across = a_uv0.x * 2.0 - 1.0;
    gl_Position = _MatrixVP * vec4(pos, 0.0, 1.0);
}
#fragment
uniform vec4 _Color;
uniform vec4 _SilkColor;
uniform vec4 _EdgeColor;
in float v_across;
out vec4 fragColor;
void main() {
    float edge = smoothstep(0.3, 0.6, abs(v_across));
    vec4 c = mix(_SilkColor, _EdgeColor, edge);
    fragColor = vec4(c.rgb * _Color.rgb, c.a * _Color.a);
}
