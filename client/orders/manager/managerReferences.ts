import type { Anilox, Client, MachineProfile, Material, Raport, WorkingDie } from '../../records/reference';

/** The reference lists the manager section holds while it is shown. */
export interface ManagerReferences {
  /** The first stored press profile, or the built-in one until it arrives. */
  profile: MachineProfile;
  clients: Client[];
  raports: Raport[];
  workingDies: WorkingDie[];
  materials: Material[];
  aniloxes: Anilox[];
}
