/*
 * Rebuilds a pugixml node from the stored handle on each call and copies text out as std::string,
 * so returned text outlives the document. pugixml answers lookups on a null node with empty
 * results, which is why the getters need no null check.
 */
#include "platform/data/XmlNode.h"

#include <pugixml.hpp>

#include "platform/data/XmlNumber.h"

namespace platform {
namespace {

pugi::xml_node Node(void* handle) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(handle)); }

}  // namespace

std::string XmlNode::Name() const { return Node(handle_).name(); }

std::string XmlNode::Text() const { return Node(handle_).text().get(); }

std::string XmlNode::Attribute(std::string_view name) const {
    // pugixml wants a terminated string, which a string_view does not promise.
    return Node(handle_).attribute(std::string(name).c_str()).value();
}

std::string XmlNode::ChildText(std::string_view name) const {
    return Node(handle_).child(std::string(name).c_str()).text().get();
}

std::vector<XmlNode> XmlNode::Select(std::string_view relativePath) const {
    std::vector<pugi::xml_node> current;
    if (handle_) current.push_back(Node(handle_));
    // Each pass replaces the current nodes with their children matching one step: "zombies/zombie"
    // first gathers the zombies elements, then the zombie elements inside them. A step without
    // matches ends the loop.
    while (!current.empty()) {
        size_t slash = relativePath.find('/');
        std::string step(relativePath.substr(0, slash));
        // Also reached by a trailing slash: "a/" leaves an empty last step, so the whole selection
        // is empty.
        if (step.empty()) return {};
        // Children of earlier nodes come first, so each step keeps document order.
        std::vector<pugi::xml_node> next;
        for (const pugi::xml_node& node : current)
            for (pugi::xml_node child : node.children(step.c_str())) next.push_back(child);
        current = std::move(next);
        if (slash == std::string_view::npos) break;
        relativePath.remove_prefix(slash + 1);
    }
    std::vector<XmlNode> result;
    result.reserve(current.size());
    for (const pugi::xml_node& node : current) result.push_back(XmlNode(node.internal_object()));
    return result;
}

int32_t XmlNode::AttributeInt(std::string_view name) const { return XmlNumber::ToInt(Attribute(name)); }
float XmlNode::AttributeFloat(std::string_view name) const { return XmlNumber::ToFloat(Attribute(name)); }
int32_t XmlNode::ChildInt(std::string_view name) const { return XmlNumber::ToInt(ChildText(name)); }
float XmlNode::ChildFloat(std::string_view name) const { return XmlNumber::ToFloat(ChildText(name)); }

}  // namespace platform
