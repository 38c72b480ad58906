#pragma once
// What every data file is read and written through: a reader or a writer, and a stack of index counters for
// callers that walk arrays (the reader and writer never look at it).

#include "engine/serialization/VirtualReader.h"
#include "engine/serialization/VirtualWriter.h"

#include <deque>
#include <memory>

namespace DEVizedu2 {

class Serializer {
public:
    static constexpr int WriteMode = 0; // a JSONWriter is made
    static constexpr int ReadMode = 1;  // a JSONReader is made
    // Any other mode makes neither; the caller installs a reader or writer of its own.
    explicit Serializer(int mode);
    virtual ~Serializer();

    Serializer(const Serializer&) = delete;
    Serializer& operator=(const Serializer&) = delete;

    std::unique_ptr<VirtualWriter> writer; // null when reading
    std::unique_ptr<VirtualReader> reader; // null when writing
    std::deque<int> indexStack;            // pushed before an array loop, popped after it
};

} // namespace DEVizedu2
