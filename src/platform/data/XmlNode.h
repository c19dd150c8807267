#pragma once
// A handle to one element of an XmlDocument. It is only a pointer into the
// document: valid while that document lives and is not parsed again. A default
// (null) node answers empty text and selects nothing.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class XmlNode {
public:
    XmlNode() = default;

    bool IsNull() const { return handle_ == nullptr; }
    explicit operator bool() const { return handle_ != nullptr; }

    std::string Name() const;                            // the element name; "" for the document itself
    std::string Text() const;                            // the element's own text (first text or CDATA child)
    std::string Attribute(std::string_view name) const;  // "" when absent
    std::string ChildText(std::string_view name) const;  // Text() of the first child element `name`
    // Child elements along `relativePath` ("zombies/zombie": every <zombie> in
    // every <zombies> child), in document order. An empty step selects nothing.
    std::vector<XmlNode> Select(std::string_view relativePath) const;

    // Numbers as XmlNumber reads them: 0 when absent or not a number.
    int32_t AttributeInt(std::string_view name) const;
    float AttributeFloat(std::string_view name) const;
    int32_t ChildInt(std::string_view name) const;
    float ChildFloat(std::string_view name) const;

private:
    friend class XmlDocument;
    explicit XmlNode(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;  // the XML library's node record, owned by the document
};

}  // namespace platform
