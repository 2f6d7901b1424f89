#shader Missing
// The stand-in for a material whose shader is missing or broken: plain magenta.
#queue Geometry
#zwrite off
#ztest always
#cull off
#pass
#vertex
void main() { gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_position, 1.0)); }
#fragment
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
