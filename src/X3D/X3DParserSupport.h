// What the reader's files share: name matching, the console lines for what is
// not read, and the steps every made node goes through. Not part of the
// reader's interface.
#pragma once

#include "Wexo_Wrapper/String.h"

namespace Xml {
class XmlNode;
class XmlAttribute;
}  // namespace Xml

class X3DNode;

namespace X3D::detail {

// Element and attribute names match without regard to case (Scene, SCENE).
bool NameIs(const String& name, const wchar_t* expected);

// One console error per unknown element or attribute, naming it as written.
void ReportUnexpected(const wchar_t* prefix, const String& name);

// DEF names the node; the name is kept as written.
bool IsDefAttribute(const String& name);

// The USE attribute of element, or null.
const Xml::XmlAttribute* UseOf(const Xml::XmlNode& element);

// What the reader does to every node it makes from an element (Named).
X3DNode& NameNode(X3DNode& node, const Xml::XmlNode& element);

// Deletes a node a later element replaced (null is ignored); the names DEF'd
// in its subtree are forgotten first.
void DeleteReplacedNode(X3DNode* previous);

}  // namespace X3D::detail
