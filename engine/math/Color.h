#pragma once
// An RGBA colour of four floats. Its JSON form is an object with "x" (red), "y" (green), "z" (blue) and
// "w" (alpha).

namespace DEVizedu2 {

class Serializer;

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Scales all four components, alpha included.
    Color& operator*=(float f);
};

// When the current object has key and it holds an object, reads its "x", "y", "z" and "w" into out[0] to
// out[3]; every member that is missing, and the whole of out when the key is, stays as it was.
void readColor(float out[4], const char* key, Serializer& serializer);
// The same into a Color's r, g, b and a.
void readColor(Color& out, const char* key, Serializer& serializer);
// Writes "x", "y", "z" and "w" into the writer's open value; the caller opens and ends the object.
void writeColor(Serializer& serializer, const Color& color);

} // namespace DEVizedu2
