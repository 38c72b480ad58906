/*
 * Checks that the mode passed to a Serializer decides which of its two owning pointers is filled:
 * a JSON writer, a JSON reader, or neither for a value such as 2.
 */
#include "engine/serialization/Serializer.h"

#include "engine/serialization/JSONReader.h"
#include "engine/serialization/JSONWriter.h"

#include <gtest/gtest.h>

namespace DEVizedu2 {
namespace {

TEST(SerializerTest, ModeChoosesReaderWriterOrNeither)
{
    Serializer writing(Serializer::WriteMode);
    EXPECT_NE(dynamic_cast<JSONWriter*>(writing.writer.get()), nullptr);
    EXPECT_EQ(writing.reader, nullptr);

    Serializer reading(Serializer::ReadMode);
    EXPECT_NE(dynamic_cast<JSONReader*>(reading.reader.get()), nullptr);
    EXPECT_EQ(reading.writer, nullptr);

    Serializer neither(2);
    EXPECT_EQ(neither.reader, nullptr);
    EXPECT_EQ(neither.writer, nullptr);
    // The reader can be supplied afterwards; a new one stands on an object before any parse.
    neither.reader = std::make_unique<JSONReader>();
    EXPECT_TRUE(neither.reader->isObject());
}

} // namespace
} // namespace DEVizedu2
