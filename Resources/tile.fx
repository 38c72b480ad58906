// Tile-map cells: as the default effect. Each cell's texture rectangle is already shrunk by a little more
// than a texel on every side, so linear filtering never reaches a neighbouring cell and adjacent tiles
// show no seams. Parameters: WorldViewProj, worldMat (not needed), texture0, uv, color, ambientLight. The
// batched stages compute the same from each draw's own WorldViewProj, uv and color.
@sampler texture0 linear clamp

@technique Technique0
@pass
@opaquewhen texture0 color
@vertex
#version 330 core
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexTexCoord;

uniform mat4 WorldViewProj;
// The animation frame's offset into the sheet.
uniform vec2 uv = vec2(0.0, 0.0);

out vec2 texCoord;
out vec4 vertexTint;

void main()
{
    gl_Position = vec4(vertexPosition, 1.0) * WorldViewProj;
    texCoord = vertexTexCoord + uv;
    vertexTint = vertexColor;
}
@fragment
#version 330 core
uniform sampler2D texture0;
uniform vec4 color = vec4(1.0, 1.0, 1.0, 1.0);
uniform vec4 ambientLight = vec4(1.0, 1.0, 1.0, 1.0);

in vec2 texCoord;
in vec4 vertexTint;
out vec4 fragmentColor;

void main()
{
    // The light darkens or tints; only the object's own colour fades it.
    fragmentColor = texture(texture0, texCoord) * vertexTint * color * vec4(ambientLight.rgb, 1.0);
}
@batchvertex
#version 330 core
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec4 vertexColor;
layout(location = 2) in vec2 vertexTexCoord;
// Each draw's own values, repeated on every vertex of its mesh.
in mat4 WorldViewProj;
in vec2 uv;
in vec4 color;

out vec2 texCoord;
out vec4 vertexTint;
flat out vec4 drawColor;

void main()
{
    gl_Position = vec4(vertexPosition, 1.0) * WorldViewProj;
    texCoord = vertexTexCoord + uv;
    vertexTint = vertexColor;
    drawColor = color;
}
@batchfragment
#version 330 core
uniform sampler2D texture0;
uniform vec4 ambientLight = vec4(1.0, 1.0, 1.0, 1.0);

in vec2 texCoord;
in vec4 vertexTint;
flat in vec4 drawColor;
out vec4 fragmentColor;

void main()
{
    fragmentColor = texture(texture0, texCoord) * vertexTint * drawColor * vec4(ambientLight.rgb, 1.0);
}
