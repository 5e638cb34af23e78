# The document model and loader, the pull parser and its namespace step.
target_sources(vistrel_xml PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/XmlDocument.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlError.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlFileStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlLoadControl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlNamespaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlPullParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlPullParserMarkup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlPullParserTags.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XmlPullParserText.cpp)
# The HTML route: pages that are not well-formed XML, read with gumbo.
target_sources(vistrel_xml PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HtmlDocumentBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HtmlPage.cpp)
