// Physics debug lines in their own colours, drawn through WorldViewProj (the camera's view and projection).
@technique Technique0
@pass
@vertex
#version 330 core
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec4 vertexColor;

uniform mat4 WorldViewProj;

out vec4 lineColor;

void main()
{
    gl_Position = vec4(vertexPosition, 1.0) * WorldViewProj;
    lineColor = vertexColor;
}
@fragment
#version 330 core
in vec4 lineColor;
out vec4 fragmentColor;

void main()
{
    fragmentColor = lineColor;
}
