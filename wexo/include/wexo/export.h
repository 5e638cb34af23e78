/* Symbol visibility of libwexo.so: only what carries WEXO_API is exported. */
#ifndef WEXO_EXPORT_H
#define WEXO_EXPORT_H

#if defined(WEXO_BUILDING_LIBRARY)
#define WEXO_API __attribute__((visibility("default")))
#else
#define WEXO_API
#endif

#ifdef __cplusplus
#define WEXO_EXTERN_C_BEGIN extern "C" {
#define WEXO_EXTERN_C_END }
#else
#define WEXO_EXTERN_C_BEGIN
#define WEXO_EXTERN_C_END
#endif

#endif
