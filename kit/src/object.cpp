/*
 * Loads an object from XML by handing a node's attributes one by one to SetAttribute, then calling
 * OnInitFinished.
 */
#include "kit/object.h"

namespace SOUI {

HRESULT SObject::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  return E_FAIL;
}

BOOL SObject::InitFromXml(pugi::xml_node node) {
  if (!node) return FALSE;
  // Results are ignored, so a refused attribute does not stop the loading.
  for (pugi::xml_attribute a : node.attributes()) SetAttribute(XmlW(a.name()), XmlW(a.value()), TRUE);
  OnInitFinished(node);
  return TRUE;
}

}  // namespace SOUI
