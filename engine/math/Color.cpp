/*
 * Scales colours and carries them to and from the serializer. Both read functions share one path
 * through a four-float array, and reading and writing use the same key table, so its order has to
 * match r, g, b, a.
 */
#include "engine/math/Color.h"

#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {
namespace {
constexpr const char* ChannelKeys[4] = {"x", "y", "z", "w"};
}

Color& Color::operator*=(float f)
{
    r *= f;
    g *= f;
    b *= f;
    a *= f;
    return *this;
}

void readColor(float out[4], const char* key, Serializer& serializer)
{
    VirtualReader* reader = serializer.reader.get();
    // A failed enter returns before leave, so the two stay paired.
    if (!reader || !reader->hasKey(key) || !reader->enter(key, VirtualReader::KindObject))
        return;
    for (int i = 0; i < 4; ++i)
        reader->read(ChannelKeys[i], out[i]);
    reader->leave();
}

void readColor(Color& out, const char* key, Serializer& serializer)
{
    // Starts from the present colour, so a channel the reader leaves alone is copied back
    // unchanged.
    float channels[4] = {out.r, out.g, out.b, out.a};
    readColor(channels, key, serializer);
    out = {channels[0], channels[1], channels[2], channels[3]};
}

void writeColor(Serializer& serializer, const Color& color)
{
    VirtualWriter* writer = serializer.writer.get();
    if (!writer)
        return;
    writer->write(ChannelKeys[0], static_cast<double>(color.r));
    writer->write(ChannelKeys[1], static_cast<double>(color.g));
    writer->write(ChannelKeys[2], static_cast<double>(color.b));
    writer->write(ChannelKeys[3], static_cast<double>(color.a));
}

} // namespace DEVizedu2
