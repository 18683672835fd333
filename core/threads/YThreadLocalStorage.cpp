// YThreadLocalStorage: the thread-local key.
#include "core/threads/YThreadLocalStorage.h"

#include "core/YException.h"

// Creates the key or throws, so the destructor only runs for a key that exists.
YThreadLocalStorage::YThreadLocalStorage()
{
    if (!m_key.Create())
        YThrow("Could not create thread local storage.");
}

YThreadLocalStorage::~YThreadLocalStorage()
{
    m_key.Delete();
}
