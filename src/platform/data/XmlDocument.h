#pragma once
// A parsed XML document (the balance tables). Nodes selected from it point into
// it: they stay valid while the document lives and until the next Parse/Clear.
// Entities and DTDs are not expanded, so a document cannot pull in files.
//
//   XmlDocument doc;
//   if (doc.Parse(text, &error))
//       for (XmlNode wave : doc.Select("Balance/wave")) Use(wave.AttributeInt("id"));
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/XmlNode.h"

namespace platform {

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Replaces the content with `text`. On failure the document is left empty
    // and `error` (when given) says where and why.
    bool Parse(std::string_view text, std::string* error = nullptr);
    void Clear();                                                      // back to an empty document
    bool HasChildNodes() const;                                        // false for an empty or failed document
    std::vector<XmlNode> Select(std::string_view relativePath) const;  // from the top: "Balance/wave"
    XmlNode Root() const;                                              // the document node itself

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
