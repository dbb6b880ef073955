#pragma once

#include "storage/SqlConnection.h"

namespace twinspot::server {

// The database schema, versioned: Migrate brings any older database up to SCHEMA_VERSION, one step at a time,
// inside one transaction, and is safe when several server processes start at once.
class Schema {
public:
    static constexpr int SCHEMA_VERSION = 6;

    // Brings the database to `target` (older targets make the databases of earlier releases, for tests).
    static void Migrate(ISqlConnection& connection, int target = SCHEMA_VERSION);
    static int CurrentVersion(ISqlConnection& connection);
};

} // namespace twinspot::server
