// The same-name rule shared by the importers on places of one name that all
// lie apart, the case that made it quadratic: 5,000 and 20,000 places.
#pragma once

void RegisterSameNameBenchmarks();
