@sampler texture0 linear clamp
@technique Technique0
@pass
@vertex
#version 330 core
void main() {}
@technique
