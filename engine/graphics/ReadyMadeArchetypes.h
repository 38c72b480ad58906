#pragma once
// The built-in archetype texts of the ready-made objects. Each is one program-wide string: the archetype cache
// keeps one archetype per text object.

#include <string>

namespace DEVizedu2 {

// A unit quad (positions +-0.5, texture coordinates 0 to 1 with v growing downward) and a transform.
extern const std::string texturedNodeArchetypeText;
// The same with a looping, forward animation.
extern const std::string spriteArchetypeText;
// The text of texturedNodeArchetypeText, in a string of its own.
extern const std::string menuItemArchetypeText;
// A transform only.
extern const std::string menuArchetypeText;

} // namespace DEVizedu2
