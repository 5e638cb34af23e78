// The reader's part in saving: every node made from an element keeps where
// that element was written (X3D/NodeSource.h).
#pragma once

class X3DNode;

namespace Xml {
class XmlNode;
}

namespace X3D {

// Gives node the source of element's start tag and attribute values; a node
// whose element has no known source (made by hand, or from a stream that
// could not tell positions) keeps none.
void RecordSource(X3DNode& node, const Xml::XmlNode& element);

}  // namespace X3D
