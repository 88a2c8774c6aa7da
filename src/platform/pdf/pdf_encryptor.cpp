/*
 * Re-saves a loaded PDF with qpdf, applying the protection that PdfEncryptor::Encrypt records. A
 * Load method fills Impl with the document. Encrypt only stores passwords, strength and
 * permissions, and Save turns them into writer settings and writes through a temporary file
 * renamed over the target. AES-128 uses qpdf's revision 4 parameters; AES-256 keys come from
 * MakeAes256Keys and reach the writer through a small in-memory key-holder PDF whose encryption
 * the writer copies. The free functions chain these calls, and InspectFile reads a document's
 * encryption back through qpdf's permission queries.
 */
#include "platform/pdf/pdf_encryptor.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>

#include "platform/pdf/aes256_keys.h"

namespace payslip::pdf {
namespace {

// A minimal PDF whose encryption dictionary carries `keys`: qpdf opens it with
// the file key itself (no password hashing) and the writer copies its
// protection from there.
std::string KeyHolderPdf(const Aes256Keys& keys, std::int32_t permissionBits) {
  auto hex = [](const std::string& bytes) { return "<" + QUtil::hex_encode(bytes) + ">"; };
  std::string idBytes(16, '\0');
  // A random 16-byte document ID, used for both entries of the trailer's /ID array.
  QUtil::initializeWithRandomBytes(reinterpret_cast<unsigned char*>(idBytes.data()), 16);
  std::string id = hex(idBytes);
  const std::string objects[] = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [] /Count 0 >>",
      "<< /Filter /Standard /V 5 /R 6 /Length 256 /P " + std::to_string(permissionBits) + " /O " +
          hex(keys.O) + " /U " + hex(keys.U) + " /OE " + hex(keys.OE) + " /UE " + hex(keys.UE) +
          " /Perms " + hex(keys.Perms) +
          " /CF << /StdCF << /AuthEvent /DocOpen /CFM /AESV3 /Length 32 >> >>"
          " /StmF /StdCF /StrF /StdCF >>",
  };
  std::string pdf = "%PDF-2.0\n";
  // There are four entries: the free entry for object 0, then the catalog, the page tree and the
  // encryption dictionary, numbered 1 to 3.
  std::string xref = "xref\n0 4\n0000000000 65535 f \n";
  for (int i = 0; i < 3; ++i) {
    char entry[21];
    // Each entry records its object's offset before the object is appended, so the first is 9, the
    // length of the header line. The format makes every entry exactly 20 bytes, which entry[21]
    // holds with its terminator.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
    xref += entry;
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  std::size_t start = pdf.size();
  return pdf + xref + "trailer\n<< /Size 4 /Root 1 0 R /Encrypt 3 0 R /ID [" + id + " " + id +
         "] >>\nstartxref\n" + std::to_string(start) + "\n%%EOF\n";
}

// Sets AES-256 protection on `writer`. The keys are derived here rather than by
// the writer, whose derivation costs several times as much a file.
void SetAes256(QPDFWriter& writer, QPDF& keyHolder, const std::string& user,
               const std::string& owner, const Permissions& allow) {
  std::int32_t bits = PermissionBits(allow);
  Aes256Keys keys = MakeAes256Keys(user, owner, bits);
  std::string holder = KeyHolderPdf(keys, bits);
  // This must precede processMemoryFile, which then takes its password argument as the hex-encoded
  // file key.
  keyHolder.setPasswordIsHexKey(true);
  keyHolder.processMemoryFile("encryption keys", holder.data(), holder.size(),
                              QUtil::hex_encode(keys.fileKey).c_str());
  writer.copyEncryptionParameters(keyHolder);
}

}  // namespace

struct PdfEncryptor::Impl {
  // bytes is declared before document, so document is destroyed first; reversing them would leave
  // the document pointing at freed memory while it is torn down.
  std::string bytes;  // a document loaded from memory; outlives `document`
  QPDF document;
  std::string path;
  bool loaded = false;
  struct Protection {
    std::string owner, user;
    Strength strength;
    Permissions permissions;
  };
  // This stays empty until Encrypt; Save then writes the document without encryption.
  std::optional<Protection> protection;
};

PdfEncryptor::PdfEncryptor() : impl_(std::make_unique<Impl>()) {}
PdfEncryptor::~PdfEncryptor() = default;

void PdfEncryptor::Load(const std::string& path, const std::string& password) {
  // Checking first gives a missing path or a directory a plain message instead of a parser error.
  if (!std::filesystem::is_regular_file(path)) throw PdfError("Invalid Filename : " + path);
  try {
    impl_->document.setSuppressWarnings(true);
    // An empty password is passed as null, which opens a document that has none.
    impl_->document.processFile(path.c_str(), password.empty() ? nullptr : password.c_str());
  } catch (const std::exception& error) {
    throw PdfError("Cannot load PDF " + path + ": " + error.what());
  }
  impl_->path = path;
  impl_->loaded = true;
}

void PdfEncryptor::LoadBytes(std::string bytes, const std::string& name) {
  impl_->bytes = std::move(bytes);
  try {
    impl_->document.setSuppressWarnings(true);
    impl_->document.processMemoryFile(name.c_str(), impl_->bytes.data(), impl_->bytes.size());
  } catch (const std::exception& error) {
    throw PdfError("Cannot load PDF " + name + ": " + error.what());
  }
  impl_->path = name;
  impl_->loaded = true;
}

void PdfEncryptor::LoadStream(std::FILE* file, const std::string& name) {
  try {
    impl_->document.setSuppressWarnings(true);
    // The true argument hands the FILE to qpdf to close.
    impl_->document.processFile(name.c_str(), file, true);
  } catch (const std::exception& error) {
    throw PdfError("Cannot load PDF " + name + ": " + error.what());
  }
  impl_->path = name;
  impl_->loaded = true;
}

void PdfEncryptor::Encrypt(const std::string& ownerPassword, const std::string& userPassword,
                           Strength strength, const Permissions& permissions) {
  if (!impl_->loaded) throw PdfError("No PDF loaded to encrypt");
  // This only records the settings: a second call replaces the first, and nothing is written until
  // Save.
  impl_->protection = Impl::Protection{ownerPassword, userPassword, strength, permissions};
}

void PdfEncryptor::Save(const std::string& path) {
  if (!impl_->loaded) throw PdfError("No PDF loaded to save");
  // The temporary file is written beside the target as path.part, so the final rename stays in one
  // directory.
  std::string temporary = path + ".part";
  try {
    QPDFWriter writer(impl_->document, temporary.c_str());
    // Declared here so that the key-holder document SetAes256 fills stays alive until write() has
    // finished.
    QPDF keyHolder;
    // Streams are copied as they are (only encrypted): decoding and checking
    // them again would cost as much as the rest of the save.
    writer.setDecodeLevel(qpdf_dl_none);
    if (impl_->protection) {
      const auto& p = *impl_->protection;
      const Permissions& allow = p.permissions;
      if (p.strength == Strength::kAes256) {
        SetAes256(writer, keyHolder, p.user, p.owner, allow);
      } else {
        // Printing off maps to none, printing with high quality to full, and printing without high
        // quality to low.
        qpdf_r3_print_e print = !allow.print             ? qpdf_r3p_none
                                : allow.printHighQuality ? qpdf_r3p_full
                                                         : qpdf_r3p_low;
        // The two trailing true arguments ask qpdf to encrypt metadata and to use AES.
        writer.setR4EncryptionParametersInsecure(
            p.user.c_str(), p.owner.c_str(), allow.copyForAccessibility, allow.copy, allow.assemble,
            allow.annotate, allow.fillForms, allow.change, print, true, true);
      }
    } else {
      // Without protection, any encryption the loaded document had is dropped and the output is
      // written in the clear.
      writer.setPreserveEncryption(false);
    }
    writer.write();
  } catch (const std::exception& error) {
    // The partial temporary file is removed before the error is rethrown as a PdfError naming the
    // target.
    std::remove(temporary.c_str());
    throw PdfError("Cannot save PDF " + path + ": " + error.what());
  }
  std::error_code failed;
  // The error_code overload keeps a failed rename from throwing filesystem_error, so it can be
  // reported as PdfError after the temporary file is removed.
  std::filesystem::rename(temporary, path, failed);
  if (failed) {
    std::remove(temporary.c_str());
    throw PdfError("Cannot save PDF " + path + ": " + failed.message());
  }
}

void EncryptFile(const std::string& input, const std::string& output,
                 const std::string& ownerPassword, const std::string& userPassword,
                 Strength strength, const Permissions& permissions) {
  PdfEncryptor encryptor;
  encryptor.Load(input);
  encryptor.Encrypt(ownerPassword, userPassword, strength, permissions);
  encryptor.Save(output);
}

void EncryptBytes(std::string bytes, const std::string& output, const std::string& ownerPassword,
                  const std::string& userPassword, Strength strength,
                  const Permissions& permissions) {
  PdfEncryptor encryptor;
  // output also names the in-memory document in error messages.
  encryptor.LoadBytes(std::move(bytes), output);
  encryptor.Encrypt(ownerPassword, userPassword, strength, permissions);
  encryptor.Save(output);
}

void EncryptStream(std::FILE* file, const std::string& output, const std::string& ownerPassword,
                   const std::string& userPassword, Strength strength,
                   const Permissions& permissions) {
  PdfEncryptor encryptor;
  encryptor.LoadStream(file, output);
  encryptor.Encrypt(ownerPassword, userPassword, strength, permissions);
  encryptor.Save(output);
}

SecurityInfo InspectFile(const std::string& path, const std::string& password) {
  QPDF document;
  document.setSuppressWarnings(true);
  try {
    document.processFile(path.c_str(), password.empty() ? nullptr : password.c_str());
  } catch (const std::exception& error) {
    throw PdfError("Cannot open PDF " + path + ": " + error.what());
  }
  SecurityInfo info;
  int revision = 0, p = 0;
  // isEncrypted fills both revision and P, but only the revision is reported, and it is 0 for an
  // unencrypted file.
  info.encrypted = document.isEncrypted(revision, p);
  info.revision = info.encrypted ? revision : 0;
  Permissions& allow = info.permissions;
  // Each flag is qpdf's reading of the document's permissions as opened with the given password.
  allow.print = document.allowPrintLowRes();
  allow.printHighQuality = document.allowPrintHighRes();
  allow.copy = document.allowExtractAll();
  allow.copyForAccessibility = document.allowAccessibility();
  allow.change = document.allowModifyOther();
  allow.annotate = document.allowModifyAnnotation();
  allow.fillForms = document.allowModifyForm();
  allow.assemble = document.allowModifyAssembly();
  return info;
}

}  // namespace payslip::pdf
