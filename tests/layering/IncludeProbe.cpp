// Compiled with the engine's or the game's include set by the layering test, once per header it names.
#include ZV_PROBE_HEADER

int layeringProbe() { return 0; }
