/*
 * Owns a pugixml tree behind Impl, which keeps pugixml out of the header; Parse fills the tree,
 * and nodes handed out by Root and Select point into it.
 */
#include "platform/data/XmlDocument.h"

#include <pugixml.hpp>

namespace platform {

struct XmlDocument::Impl {
    pugi::xml_document doc;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defaulted here, where Impl is complete, as unique_ptr needs for deleting it.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text, std::string* error) {
    // A moved-from document has no Impl; parsing makes it usable again.
    if (!impl_) impl_ = std::make_unique<Impl>();
    pugi::xml_parse_result result =
        impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (result) return true;
    // pugixml keeps the part read before the error, so it is dropped.
    impl_->doc.reset();
    if (error)
        *error = std::string("XML error at offset ") + std::to_string(result.offset) + ": " + result.description();
    return false;
}

void XmlDocument::Clear() {
    if (impl_) impl_->doc.reset();
}

bool XmlDocument::HasChildNodes() const { return impl_ && impl_->doc.first_child(); }

XmlNode XmlDocument::Root() const {
    if (!impl_) return XmlNode();
    return XmlNode(impl_->doc.internal_object());
}

std::vector<XmlNode> XmlDocument::Select(std::string_view relativePath) const { return Root().Select(relativePath); }

}  // namespace platform
