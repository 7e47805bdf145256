// Export macro of the ODX object model library. Every class that crosses the
// library boundary (element classes, visitors, collections, the loader) is
// marked with it so that its type information is shared and dynamic_cast
// between element classes works across shared objects.
#pragma once

#define ODXMODEL_API __attribute__((visibility("default")))
