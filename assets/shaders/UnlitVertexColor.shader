#shader UnlitVertexColor
// Generated meshes: the vertex colour times _Color, no texture, alpha blended.
#queue Transparent
#property _Color color 1 1 1 1
#blend SrcAlpha OneMinusSrcAlpha
#zwrite off
#ztest always
#cull off
#pass
#vertex
out vec4 v_color;
void main() {
    v_color = a_color;
    gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0));
}
#fragment
uniform vec4 _Color;
in vec4 v_color;
out vec4 fragColor;
void main() { fragColor = v_color * _Color; }
