#pragma once
// The writer on jsoncpp. Values go only where they fit (members into objects, elements into arrays), since
// jsoncpp throws on a member stored into an array or an element into an object.

#include "engine/serialization/VirtualWriter.h"

#include <json/json.h>

#include <deque>

namespace DEVizedu2 {

class JSONWriter : public VirtualWriter {
public:
    JSONWriter();

    void begin(bool isArray) override;
    void end(const char* name) override;
    bool isArray() override;
    bool isObject() override;
    void save(std::ostream& out) override;

    void write(const char* name, bool value) override;
    void write(const char* name, const std::string& value) override;
    void write(const char* name, const char* value) override;
    void write(const char* name, double value) override;
    void write(const char* name, unsigned value) override;
    void write(const char* name, int value) override;

    void append(bool value) override;
    void append(const std::string& value) override;
    void append(const char* value) override;
    void append(double value) override;
    void append(unsigned value) override;
    void append(int value) override;

private:
    void store(const char* name, Json::Value value);
    void add(Json::Value value);

    std::deque<Json::Value> openValues; // the open value at the back; the document's root at the front
};

} // namespace DEVizedu2
